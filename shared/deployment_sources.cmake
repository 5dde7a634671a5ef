# Settings of the deployment, read from deployment.ini beside the programs.
set(SHARED_DEPLOYMENT_SOURCES
  DeploymentSettings.cpp DeploymentSettings.h
)
